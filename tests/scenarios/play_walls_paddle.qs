# Walls, paddle zones and the lost-ball line at ball speed 20. Each case sets the ball at the start
# of a pass; the pass first moves it by (xstep, ystep), then tests. The paddle stands at Left 3600,
# Top 5450, 1545 wide: quarter points 3986.25 and 4758.75, midpoint 4372.5, right end 5145.
set Form1.Visible true
click Form1.Image1 4000 3000
passes 1

# --- walls, in the free band below the bricks and above the paddle ---------------------------
# top: T = 0 does not bounce, T = -1 does
set Form1.ball.Left 4000
set Form1.ball.Top 20
set Form1.ystep -20
set Form1.xstep 20
passes 1
expect Form1.ball.Top 0
expect Form1.ystep -20
set Form1.ball.Top 19
passes 1
expect Form1.ball.Top -1
expect Form1.ystep 20
# left: L = 2 does not bounce, L = 1 does (the limit is 2, not 0)
set Form1.ball.Top 4000
set Form1.ball.Left 22
set Form1.ystep -20
set Form1.xstep -20
passes 1
expect Form1.ball.Left 2
expect Form1.xstep -20
set Form1.ball.Left 21
passes 1
expect Form1.ball.Left 1
expect Form1.xstep 20
# a wall sets the component instead of flipping it: a ball past the wall moving away keeps going
set Form1.ball.Left -50
set Form1.xstep 20
passes 1
expect Form1.xstep 20
# right: FW 8850 - 240 - 50 = 8560; L = 8560 does not bounce, 8561 does
set Form1.ball.Left 8540
set Form1.xstep 20
passes 1
expect Form1.ball.Left 8560
expect Form1.xstep 20
set Form1.ball.Left 8541
passes 1
expect Form1.ball.Left 8561
expect Form1.xstep -20

# --- paddle zones: ball falling (ystep 20), T after the move 5220, bottom 5460 in the band ------
set Form1.bouncer.Left 3600
# zone 1: centre exactly on the midpoint sends the ball up and to the right, even coming from the right
set Form1.ball.Top 5200
set Form1.ball.Left 4272.5
set Form1.ystep 20
set Form1.xstep -20
passes 1
expect Form1.ball.Left 4252.5
expect Form1.ystep -20
expect Form1.xstep 20
# zone 2 (far left): -30 across, then the left wall gives +20
set Form1.ball.Top 5200
set Form1.ball.Left 3580
set Form1.ystep 20
set Form1.xstep 20
passes 1
expect Form1.ystep -20
expect Form1.xstep -30
set Form1.ball.Top 4000
set Form1.ball.Left 25
passes 1
expect Form1.ball.Left -5
expect Form1.xstep 20
# zone 3 (inner left), CX 4100
set Form1.ball.Top 5200
set Form1.ball.Left 3960
set Form1.ystep 20
set Form1.xstep 20
passes 1
expect Form1.ystep -20
expect Form1.xstep -20
# zone 4 (inner right), CX 4500
set Form1.ball.Top 5200
set Form1.ball.Left 4400
set Form1.ystep 20
set Form1.xstep -20
passes 1
expect Form1.ystep -20
expect Form1.xstep 20
# zone 5 (far right), CX 5000
set Form1.ball.Top 5200
set Form1.ball.Left 4900
set Form1.ystep 20
set Form1.xstep -20
passes 1
expect Form1.ystep -20
expect Form1.xstep 30
# the quarter points belong to no zone: CX 3986.25 and CX 4758.75 are not returned
set Form1.ball.Top 5200
set Form1.ball.Left 3846.25
set Form1.ystep 20
set Form1.xstep 20
passes 1
expect Form1.ball.Left 3866.25
expect Form1.ystep 20
expect Form1.xstep 20
set Form1.ball.Top 5200
set Form1.ball.Left 4618.75
set Form1.ystep 20
set Form1.xstep 20
passes 1
expect Form1.ball.Left 4638.75
expect Form1.ystep 20
expect Form1.xstep 20
# the right end: CX 5144 still in zone 5, CX 5145 (the paddle's end) not returned
set Form1.ball.Top 5200
set Form1.ball.Left 5004
set Form1.ystep 20
set Form1.xstep 20
passes 1
expect Form1.ystep -20
expect Form1.xstep 30
set Form1.ball.Top 5200
set Form1.ball.Left 5005
set Form1.ystep 20
set Form1.xstep 20
passes 1
expect Form1.ystep 20
# the left end reaches further: ball right 3501 (CX 3381, 219 left of the paddle) is returned,
# ball right 3500 is not
set Form1.ball.Top 5200
set Form1.ball.Left 3241
set Form1.ystep 20
set Form1.xstep 20
passes 1
expect Form1.ystep -20
expect Form1.xstep -30
set Form1.ball.Top 5200
set Form1.ball.Left 3240
set Form1.ystep 20
set Form1.xstep 20
passes 1
expect Form1.ystep 20
expect Form1.xstep 20
# the catch band is strict: bottom 5440 is outside, 5441 inside
set Form1.ball.Top 5180
set Form1.ball.Left 4080
set Form1.ystep 20
set Form1.xstep -20
passes 1
expect Form1.ball.Top 5200
expect Form1.ystep 20
set Form1.ball.Top 5181
set Form1.ball.Left 4080
set Form1.ystep 20
set Form1.xstep -20
passes 1
expect Form1.ystep -20
# no lower limit but the lost-ball line: a ball below the paddle's top is still returned
set Form1.ball.Top 5380
set Form1.ball.Left 4080
set Form1.ystep 20
set Form1.xstep -20
passes 1
expect Form1.ball.Top 5400
expect Form1.ystep -20
expect Form1.lives 2

# --- lost-ball line: bottom 5750 (PT + 300) is kept, 5751 is lost -----------------------------
set Form1.bouncer.Left 0
set Form1.ball.Left 6000
set Form1.ball.Top 5490
set Form1.ystep 20
set Form1.xstep 20
passes 1
expect Form1.ball.Top 5510
expect Form1.lives 2
expect Form1.Label2.Visible false
expect Form1.Timer1.Enabled true
set Form1.ball.Top 5491
set Form1.ystep 20
passes 1
expect Form1.Timer1.Enabled false
expect Form1.lives 1
expect Form1.livesleft.Caption "Lives: 1"
expect Form1.score -50
expect Form1.scorecard.Caption "Score: -50"
expect Form1.Label2.Visible true
# back on the paddle wherever it stands: 0 - 120 + 770
expect Form1.ball.Left 650
expect Form1.ball.Top 5200
expect Form1.ystep -20
expect Form1.xstep 20
