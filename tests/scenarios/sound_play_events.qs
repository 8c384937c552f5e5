# What each event of play sounds like, in the order of the pass: bricks, walls, the lost ball.
# A wall is heard once, when it turns the ball; a ball past it already on its way back is quiet.
set Form1.Visible true
click Form1.Image1 4000 3000
passes 1
expect Screen.Sounds none

# walls: top, left, right, and the top and a side in one pass (a corner)
set Form1.ball.Left 4000
set Form1.ball.Top 19
set Form1.ystep -20
set Form1.xstep 20
passes 1
expect Form1.ystep 20
expect Screen.Sounds wall
passes 1
expect Screen.Sounds none
set Form1.ball.Top 4000
set Form1.ball.Left 21
set Form1.xstep -20
passes 1
expect Screen.Sounds wall
set Form1.ball.Left -50
set Form1.xstep 20
passes 1
expect Screen.Sounds none
set Form1.ball.Left 8541
passes 1
expect Form1.xstep -20
expect Screen.Sounds wall
set Form1.ball.Left 21
set Form1.ball.Top 19
set Form1.ystep -20
set Form1.xstep -20
passes 1
expect Screen.Sounds "wall wall"

# a brick met by a rising ball inside brick 0 alone; then at the line between brick 0 and the
# bricks under it, where the first hit turns the ball onto brick 1 in the same pass: two hits
set Form1.ball.Left 1360
set Form1.ball.Top 1120
set Form1.ystep -20
set Form1.xstep 20
passes 1
expect Form1.block(0).Visible false
expect Screen.Sounds brick
set Form1.block(0).Visible true
set Form1.ball.Left 1400
set Form1.ball.Top 1460
set Form1.ystep -20
set Form1.xstep 20
passes 1
expect Form1.block(1).Visible false
expect Screen.Sounds "brick brick"

# a lost ball while lives are left; the last one is the game's end, heard as that alone
set Form1.ball.Left 7000
set Form1.ball.Top 5600
passes 1
expect Form1.lives 1
expect Screen.Sounds life-lost
click Form1.Image1 4000 3000
passes 1
set Form1.ball.Left 7000
set Form1.ball.Top 5600
passes 1
expect Screen.Sounds life-lost
click Form1.Image1 4000 3000
passes 1
set Form1.ball.Left 7000
set Form1.ball.Top 5600
passes 1
expect Form4.Visible true
expect Form1.Tag ""
expect Screen.Sounds game-over
