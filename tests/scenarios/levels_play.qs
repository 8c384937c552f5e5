# Level places in play: the frame bricks at Left 8040 reach 8775, past the client width, and are hit
# like any other; on level 4 the empty places of bricks 27 and 28 let the ball through. Speed 20.
set Form1.Visible true
click Form1.Image1 4000 3000
passes 1

# level 1, brick 48 (8040, 1800): the ball's right edge at 8775, its far end, still hits
set Form1.ball.Top 1860
set Form1.ball.Left 8515
set Form1.ystep 0
set Form1.xstep 20
passes 1
expect Form1.ball.Left 8535
expect Form1.block(48).Visible false
expect Form1.xstep -20
expect Form1.bricksleft.Caption "Bricks: 49"

# level 4: the ball rises through the place of brick 27 (7920, 4320) without a hit
# in play the key waits for the next pass's yield; after it the tick has ended
key Form1 F7
passes 1
key Form1 F7
key Form1 F7
expect Form1.level 4
click Form1.Image1 4000 3000
passes 1
set Form1.ball.Top 4620
set Form1.ball.Left 8060
set Form1.ystep -20
set Form1.xstep 20
passes 1
expect Form1.ball.Top 4600
expect Form1.ystep -20
expect Form1.brickcount 48
# ... while brick 18 (6480, 4320) of the same ground row is hit from below
set Form1.ball.Top 4700
set Form1.ball.Left 6580
set Form1.ystep -20
set Form1.xstep 20
passes 1
expect Form1.block(18).Visible false
expect Form1.ystep 20
expect Form1.bricksleft.Caption "Bricks: 47"
