# The paddle is heard in the voice of the zone that sends the ball back, only when it turns a
# falling ball; a quarter point, a centre past the right end and a ball already rising make no
# sound. Ball speed 20; the paddle at Left 3600, 1545 wide: quarter points 3986.25 and 4758.75,
# midpoint 4372.5, right end 5145. The pass moves the ball by (20, YSTEP) before its tests.
set Form1.Visible true
click Form1.Image1 4000 3000
passes 1
expect Screen.Sounds none
set Form1.bouncer.Left 3600
set Form1.ball.Top 5200
set Form1.ball.Left $left
set Form1.ystep $ystep
set Form1.xstep 20
passes 1
expect Screen.Sounds $sound
