# Exit Game closes the play field and the dialog and brings the main menu back, started up once
# more.
start
move Form2.Label6
click Form2.Label9
set Form1.score -100
set Form1.level 5
key Form1 F7
expect Form4.Topmost true
move Form4.Label3
click Form4.Label4
expect Form4.Loaded false
expect Form1.Loaded false
expect Form2.Visible true
expect Form2.Enabled true
