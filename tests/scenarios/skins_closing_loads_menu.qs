# A new game from the game-over dialog runs the play field's set-up while the menu is closed:
# the skins screen it reads from closes again, and its closing loads the menu without showing
# it, enabled and in front.
start
move Form2.Label6
click Form2.Label9
expect Form2.Loaded false
set Form1.score -100
set Form1.level 5
key Form1 F7
move Form4.Label6
click Form4.Label9
expect Form10.Loaded false
expect Form2.Loaded true
expect Form2.Visible false
expect Form2.Enabled true
expect Form2.Topmost true
expect Form1.Visible true
