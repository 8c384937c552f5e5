# The course of a game heard: the last brick of a level and key F7 clear it, the fifth level's
# end is the won game, the last ball lost the game over; a score that earns a place brings the
# high-score dialog's fanfare after the end tune. Ball speed 20; an empty table.
set Form1.Visible true
click Form1.Image1 4000 3000
passes 1
expect Screen.Sounds none

# the last brick: its hit, then the cleared level
set Form1.brickcount 1
set Form1.ball.Left 1360
set Form1.ball.Top 1120
set Form1.ystep -20
set Form1.xstep 20
passes 1
expect Form1.level 2
expect Screen.Sounds "brick level-cleared"

# F7 while the next level waits for its launch
key Form1 F7
expect Form1.level 3
expect Screen.Sounds level-cleared
key Form1 F7
key Form1 F7
expect Form1.level 5
expect Screen.Sounds "level-cleared level-cleared"

# the fifth level cleared: the won game, and with a place earned, the high-score dialog
key Form1 F7
expect Form1.level 6
expect Form1.Tag score1
expect Form4.Text1.Visible true
expect Screen.Sounds "won high-score"

# the name given, a new game on a fresh field; its last ball lost (the 50 it costs taken) still
# earns a place
type Form4 Ada
key Form4 Return
expect Screen.Sounds none
set Form1.Visible true
set Form1.lives 0
set Form1.score 100
click Form1.Image1 4000 3000
passes 1
set Form1.ball.Left 7000
set Form1.ball.Top 5600
passes 1
expect Form1.Tag score2
expect Screen.Sounds "game-over high-score"
