# New Game! starts over on the same play field: enabled again, level 1, the dialog closed.
start
move Form2.Label6
click Form2.Label9
set Form1.score -100
set Form1.level 5
key Form1 F7
move Form4.Label6
click Form4.Label9
expect Form4.Loaded false
expect Form1.Loaded true
expect Form1.Enabled true
expect Form1.level 1
expect Form1.score 0
expect Form1.Label1.Visible true
