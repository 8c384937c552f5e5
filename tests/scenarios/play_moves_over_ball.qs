# A move that ends on the ball steers the paddle as a move over the field beneath it does: the
# ball stands in front of the mouse catcher, and a hand crossing it must not stop the paddle.
set Form1.Visible true
expect Form1.ball.Left 4250
expect Form1.bouncer.Left 3600
# before the launch the ball rides on the paddle: both follow the pointer over the ball
move Form1.ball 200 100
expect Form1.bouncer.Left 3677.5
expect Form1.ball.Left 4330
move Form1.Image1 6000 3000
expect Form1.bouncer.Left 5227.5
click Form1.Image1 6000 3000
expect Form1.Timer1.Enabled true
# in play: the paddle's centre goes under a pointer that ends on the flying ball
set Form1.ball.Left 2000
set Form1.ball.Top 2500
move Form1.ball 30 30
passes 1
expect Form1.bouncer.Left 1257.5
expect Form1.ball.Left 2020
# paused, a move over the ball leaves the paddle where it is
rclick Form1.Image1 6000 3000
passes 1
expect Form1.Label3.Visible true
move Form1.ball
expect Form1.bouncer.Left 5227.5
