# New Game! opens the play field and closes the menu, which leaves the play field running.
# Escape on the play field closes it and brings the menu back, started up afresh.
start
move Form2.Label6
click Form2.Label9
expect Form2.Loaded false
expect Form1.Loaded true
expect Form1.Visible true
expect Form1.Label1.Visible true
expect Form1.Topmost true
expect Form10.Loaded false
key Form1 Escape
expect Form1.Loaded false
expect Form2.Loaded true
expect Form2.Visible true
expect Form2.Enabled true
expect Form2.Label4.Caption 20
expect Form2.Label16.Caption "Points Per Brick: 10"
expect Form2.Label6.Visible true
expect Form2.Label9.Visible false
