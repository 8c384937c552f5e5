# With qorv.ini present, the start-up's play field set-up takes its pictures from the skins
# screen and closes it; that closing enables the menu, which is still loading, and puts it in
# front. The play field is then closed because it is not visible.
start
expect Form2.Visible true
expect Form2.Enabled true
expect Form2.Topmost true
expect Form10.Loaded false
expect Form1.Loaded false
expect Form1.ballspeed 35
expect Form2.HScroll1.Value 35
expect Form2.Label4.Caption 35
expect Form2.Label16.Caption "Points Per Brick: 20"
