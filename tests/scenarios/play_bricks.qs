# Brick hits and scoring at ball speed 45 (25 points a brick) on level 1. Each case puts the ball
# at the start of a pass so that after the pass's move its top-left corner is (L, T).
set Form1.Visible true
expect Form1.pointsperbrick 25
click Form1.Image1 4000 3000
passes 1

# the top-centre point reaching a brick's bottom edge exactly hits it: brick 36 (840, 3120),
# bottom 3480; ball T 3480, L 1000 going up and right
set Form1.ball.Top 3525
set Form1.ball.Left 955
set Form1.ystep -45
set Form1.xstep 45
passes 1
expect Form1.ball.Top 3480
expect Form1.block(36).Visible false
expect Form1.ystep 45
expect Form1.xstep 45
expect Form1.score 25
expect Form1.scorecard.Caption "Score: 25"
expect Form1.brickcount 49
expect Form1.bricksleft.Caption "Bricks: 49"

# one twip lower is a miss: brick 46 (2400, 3120), ball T 3481
set Form1.ball.Top 3526
set Form1.ball.Left 2455
set Form1.ystep -45
set Form1.xstep 45
passes 1
expect Form1.block(46).Visible true
expect Form1.ystep -45
expect Form1.score 25

# a hidden brick is never hit: the ball's top-centre inside brick 36's place again
set Form1.ball.Top 3445
set Form1.ball.Left 955
set Form1.ystep -45
set Form1.xstep 45
passes 1
expect Form1.ystep -45
expect Form1.score 25

# a component of 0 runs neither of its tests: the ball standing inside brick 0 hits nothing
set Form1.ball.Top 1100
set Form1.ball.Left 1400
set Form1.ystep 0
set Form1.xstep 0
passes 1
expect Form1.block(0).Visible true
expect Form1.score 25

# diagonal: top-centre (4620, 3300) and right-centre (4740, 3420) both in brick 45 (4080, 3120);
# the vertical test runs first and hides the brick, so only ystep turns
set Form1.ball.Top 3345
set Form1.ball.Left 4455
set Form1.ystep -45
set Form1.xstep 45
passes 1
expect Form1.block(45).Visible false
expect Form1.ystep 45
expect Form1.xstep 45
expect Form1.score 50
expect Form1.brickcount 48

# a third brick: three bricks at 25 make 75
set Form1.ball.Top 3445
set Form1.ball.Left 5835
set Form1.ystep -45
set Form1.xstep 45
passes 1
expect Form1.block(44).Visible false
expect Form1.scorecard.Caption "Score: 75"
expect Form1.bricksleft.Caption "Bricks: 47"

# two bricks in one pass, one by a vertical and one by a horizontal test: ball at (7740, 2100)
# going up and left, top-centre in brick 30 (7200, 1800), left-centre in brick 32 (7080, 2160);
# both vanish, both score, both components turn
set Form1.ball.Top 2145
set Form1.ball.Left 7785
set Form1.ystep -45
set Form1.xstep -45
passes 1
expect Form1.block(30).Visible false
expect Form1.block(32).Visible false
expect Form1.ystep 45
expect Form1.xstep 45
expect Form1.score 125
expect Form1.brickcount 45

# a later test sees the velocity an earlier test of the same pass left: brick 31 (6360, 2160) is
# hit from below and turns the ball down, then brick 33 (6720, 2520) is hit by the downward test
# and turns it up again; the scan went on to the end
set Form1.ball.Top 2445
set Form1.ball.Left 6825
set Form1.ystep -45
set Form1.xstep -45
passes 1
expect Form1.block(31).Visible false
expect Form1.block(33).Visible false
expect Form1.ystep -45
expect Form1.xstep -45
expect Form1.score 175
expect Form1.bricksleft.Caption "Bricks: 43"
expect Form1.brickindex 50

# the right edge: right-centre inside brick 49 (8040, 1080) going right turns the ball left at
# the plain speed, dropping a paddle edge shot's extra 10
set Form1.ball.Top 1245
set Form1.ball.Left 7745
set Form1.ystep 0
set Form1.xstep 55
passes 1
expect Form1.ball.Left 7800
expect Form1.block(49).Visible false
expect Form1.xstep -45
# the left edge: left-centre inside brick 37 (0, 1080) going left turns it right
set Form1.ball.Top 1100
set Form1.ball.Left 745
set Form1.ystep 0
set Form1.xstep -55
passes 1
expect Form1.ball.Left 690
expect Form1.block(37).Visible false
expect Form1.xstep 45
expect Form1.score 225
expect Form1.brickcount 41
