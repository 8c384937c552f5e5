# Losing balls: the first costs a life and 50 points, the last ends the game; a new game from the
# game-over dialog starts afresh on the same play field; the last life is tested before the last
# brick. Ball speed 20.
set Form1.Visible true
move Form1.Image1 2000 3000
expect Form1.bouncer.Left 1227.5
click Form1.Image1 2000 3000
passes 1

# the first ball, before any brick is hit
set Form1.ball.Left 7000
set Form1.ball.Top 5600
passes 1
expect Form1.Timer1.Enabled false
expect Form1.scorecard.Caption "Score: -50"
expect Form1.livesleft.Caption "Lives: 1"
expect Form1.Label2.Visible true
expect Form1.Label1.Visible false
expect Form1.bricksleft.Caption "Bricks: 50"
# back on the paddle where it stood: 1227.5 - 120 + 770
expect Form1.ball.Left 1877.5
expect Form1.ball.Top 5200
expect Form1.ball.Visible true

# waiting for the next life the ball rides with the paddle; a left click launches it
move Form1.Image1 3000 3000
expect Form1.ball.Left 2880
click Form1.Image1 3000 3000
expect Form1.Label2.Visible false
expect Form1.Timer1.Enabled true
passes 1
set Form1.ball.Left 7000
set Form1.ball.Top 5600
passes 1
expect Form1.lives 0
expect Form1.scorecard.Caption "Score: -100"
expect Form1.livesleft.Caption "Lives: 0"

# the third ball with no life left ends the game
click Form1.Image1 3000 3000
passes 1
set Form1.ball.Left 7000
set Form1.ball.Top 5600
passes 1
expect Form1.Timer1.Enabled false
expect Form1.lives -1
expect Form1.livesleft.Caption "Lives: 0"
expect Form1.bouncer.Visible false
expect Form1.ball.Visible false
expect Form1.Label2.Visible false
expect Form1.tempscores.Caption -150
expect Form1.Tag ""
expect Form1.Enabled false
expect Form4.Visible true
expect Form4.Label7.Caption "Score: -150"
expect Form4.Label1.Caption "Game Over!"
# the disabled field takes no more clicks and no keys
click Form1.Image1 3000 3000
expect Form1.Timer1.Enabled false
expect Form1.Label1.Visible false
key Form1 F7
expect Form1.level 1
key Form1 F8
expect Form1.lives -1

# New Game! in the dialog: paddle and ball come back, the heads-up line starts afresh
move Form4.Label6
click Form4.Label9
expect Form4.Loaded false
expect Form1.Enabled true
expect Form1.bouncer.Visible true
expect Form1.ball.Visible true
expect Form1.bouncer.Left 3600
expect Form1.ball.Left 4250
expect Form1.ball.Top 5200
expect Form1.bricksleft.Caption "Bricks: 50"
expect Form1.scorecard.Caption "Score: 0"
expect Form1.livesleft.Caption "Lives: 2"
expect Form1.Label4.Caption "Level: 1"
expect Form1.Label1.Visible true
expect Form1.ystep -20
expect Form1.xstep 20
expect Form1.block(0).Visible true

# the last brick and the last ball in one pass: lives is tested first, so the game ends instead
# of moving to level 2. Brick 0 stands below the paddle's reach where the ball is lost.
set Form1.lives 0
set Form1.brickcount 1
set Form1.block(0).Left 3000
set Form1.block(0).Top 5600
set Form1.bouncer.Left 6000
click Form1.Image1 6772.5 3000
passes 1
set Form1.ball.Top 5520
set Form1.ball.Left 3180
set Form1.ystep 20
set Form1.xstep 20
passes 1
expect Form1.block(0).Visible false
expect Form1.brickcount 0
expect Form1.bricksleft.Caption "Bricks: 0"
expect Form1.lives -1
expect Form1.level 1
expect Form1.Label4.Caption "Level: 1"
expect Form1.livesleft.Caption "Lives: 0"
expect Form1.bouncer.Visible false
expect Form4.Visible true
expect Form4.Label7.Caption "Score: -40"
