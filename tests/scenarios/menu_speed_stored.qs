# A stored speed as the menu and the play field take it (menu_speed_stored.table): a speed that
# is not a whole number counts as 20, one outside the bar is brought to its nearest end, and
# setting the value the bar already has changes nothing.
start
expect Form2.HScroll1.Value $value
expect Form2.Label4.Caption $value
expect Form2.Label16.Caption "Points Per Brick: $points"
set Form2.HScroll1.Value $value
expect Form2.Label4.Caption $value
move Form2.Label6
click Form2.Label9
expect Form1.ballspeed $value
expect Form1.pointsperbrick $points
expect Form1.Caption "Qorv 2000 v2.0,   Ballspeed: $value"
