# Clearing levels: the last brick, key F7 in every state, the win after level 5, and the pointer
# left confined when a cleared level ends the tick. Ball speed 20 (10 points a brick).
set Form1.Visible true
click Form1.Image1 4000 3000
passes 1

# F7 during play: the level counts as cleared at the pass's yield, the rest of the pass still
# runs, so the ball leaves its resting place by one step before level 2 waits for its launch
key Form1 F7
passes 1
expect Form1.Timer1.Enabled false
expect Form1.level 2
expect Form1.Label4.Caption "Level: 2"
expect Form1.scorecard.Caption "Score: 50"
expect Form1.bricksleft.Caption "Bricks: 50"
expect Form1.Label1.Visible true
expect Form1.ball.Top 5180
expect Form1.ball.Left 3897.5

# F7 while paused: the pause notice goes, the next level waits for its launch
click Form1.Image1 4000 3000
passes 1
rclick Form1.Image1 4000 3000
passes 1
expect Form1.Label3.Visible true
expect Form1.Timer1.Enabled false
key Form1 F7
expect Form1.Label3.Visible false
expect Form1.Label1.Visible true
expect Form1.level 3
expect Form1.score 100

# level 3 cleared by its last brick: Bricks 0 falls back to 48, since level 4 has two bricks fewer
click Form1.Image1 4000 3000
passes 1
set Form1.brickcount 1
# brick 0 of level 3 stands at (2400, 4200); the ball's top-centre reaches its bottom edge
set Form1.ball.Top 4580
set Form1.ball.Left 2500
set Form1.ystep -20
set Form1.xstep 20
passes 1
expect Form1.Timer1.Enabled false
expect Form1.level 4
expect Form1.score 160
expect Form1.brickcount 48
expect Form1.bricksleft.Caption "Bricks: 48"
expect Form1.block(27).Visible false
expect Form1.block(28).Visible false
expect Form1.Label1.Visible true
# the tick ended without releasing the pointer: it cannot leave the play field's window
move Form1 -3000 15
expect Screen.CursorX 217
# the next launch's first pass releases it
click Form1.Image1 4000 3000
passes 1
move Form1 -3000 15
expect Screen.CursorX 20
move Form1.Image1 4000 3000

# F7 on level 4 before any brick is hit: 50 more and level 5 has all fifty bricks
passes 1
key Form1 F7
passes 1
expect Form1.level 5
expect Form1.score 210
expect Form1.bricksleft.Caption "Bricks: 50"
expect Form1.block(27).Visible true
expect Form1.block(28).Visible true

# clearing level 5 from 3000: the last brick's 10 and the bonus 50 are in the final score; the
# paddle and the ball stay on the field, resting; the heads-up line reads level 6 and no lives
set Form1.score 3000
set Form1.brickcount 1
click Form1.Image1 4000 3000
passes 1
# brick 39 of level 5 stands at (2160, 4440), bottom 4800
set Form1.ball.Top 4820
set Form1.ball.Left 2380
set Form1.ystep -20
set Form1.xstep 20
passes 1
expect Form1.block(39).Visible false
expect Form1.Timer1.Enabled false
expect Form1.level 6
expect Form1.Label4.Caption "Level: 6"
expect Form1.score 3060
expect Form1.lives 0
expect Form1.livesleft.Caption "Lives: 0"
expect Form1.tempscores.Caption 3060
expect Form1.bouncer.Visible true
expect Form1.ball.Visible true
expect Form1.ball.Top 5200
expect Form1.ball.Left 3877.5
expect Form1.Label1.Visible false
expect Form1.Enabled false
# nothing is laid out for level 6: the panel stays hidden and the hit brick stays hidden
expect Form1.Frame1.Visible false
expect Form4.Visible true
expect Form4.Label7.Caption "Score: 3060"
# a fresh table of zeros: the win takes the first place
expect Form1.Tag score1
# the pointer is free again
move Form1 -3000 15
expect Screen.CursorX 20
