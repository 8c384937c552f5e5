# Mouse and keys on the play field: steering, launch, pause, Escape, the close guard, F8 and the
# pointer kept off the paddle. Ball speed 20. The field's window stands at screen pixel 217, 179.
set Form1.Visible true

# before the first cursor-tracking event the ball's Tag is empty: the pointer over the paddle
# stays where it is
expect Form1.ball.Tag ""
move Form1.bouncer
expect Screen.CursorX 511
expect Screen.CursorY 574
expect Form1.bouncer.Left 3600
# a left click on the paddle itself launches the ball
down left
up left
expect Form1.Label1.Visible false
expect Form1.Timer1.Enabled true
# the tracking timer records the pointer's screen column in the ball's Tag (in the screen's
# pixels: 511 of the game's own)
passes 1
expect-px Form1.ball.Tag 511
# from now on the pointer over the paddle jumps to screen row 300 in its column, over the
# mouse catcher, which then moves the paddle's centre under it
move Form1.bouncer
passes 1
expect Screen.CursorX 511
expect Screen.CursorY 300
passes 1
expect Form1.bouncer.Left 3592.5

# a right click on the paddle does not pause
rclick Form1.bouncer
passes 1
expect Form1.Timer1.Enabled true
expect Form1.Label3.Visible false
# a right click on the field pauses; the pass still takes its step, then the tick ends
set Form1.ball.Top 4000
set Form1.ball.Left 4000
set Form1.ystep -20
set Form1.xstep 20
rclick Form1.Image1 4000 3000
passes 1
expect Form1.Timer1.Enabled false
expect Form1.Label3.Visible true
expect Form1.ball.Top 3980
expect Form1.ball.Left 4020
# while paused the paddle and the ball stay still, and a left click does nothing
move Form1.Image1 1000 3000
expect Form1.bouncer.Left 3227.5
expect Form1.ball.Left 4020
click Form1.Image1 1000 3000
expect Form1.Timer1.Enabled false
expect Form1.Label3.Visible true
expect Form1.Label1.Visible false
# a second right click resumes
rclick Form1.Image1 1000 3000
expect Form1.Timer1.Enabled true
expect Form1.Label3.Visible false
passes 1
expect Form1.ball.Top 3960
# in play the ball no longer follows the paddle across
move Form1.Image1 6000 3000
passes 1
expect Form1.bouncer.Left 5227.5
expect Form1.ball.Left 4060

# Escape and the close button during play are refused
key Form1 Escape
passes 1
expect Form1.Loaded true
expect Form1.Timer1.Enabled true
close Form1
passes 1
expect Form1.Loaded true
expect Form1.Timer1.Enabled true

# any other key is ignored
key Form1 Return
passes 1
expect Form1.Timer1.Enabled true
expect Form1.lives 2

# after a pause Escape leaves for the main menu
rclick Form1.Image1 4000 3000
passes 1
expect Form1.Label3.Visible true
key Form1 Escape
expect Form1.Loaded false
expect Form2.Visible true
move Form1 -3000 15
expect Screen.CursorX 20

# a new play field: while paused its close button closes it and the main menu comes up
set Form1.Visible true
expect Form1.Label1.Visible true
expect Form1.Label3.Visible false
# with the pointer at X 0 the paddle's left edge is at -772.5 and the resting ball at -120
move Form1.Image1 0 3000
expect Form1.bouncer.Left -772.5
expect Form1.ball.Left -120
click Form1.Image1 4000 3000
passes 1
rclick Form1.Image1 4000 3000
passes 1
close Form1
expect Form1.Loaded false
expect Form2.Visible true

# F8 on the last ball: ten lives, and the game ends only with the eleventh ball lost after that
set Form1.Visible true
set Form1.lives 0
key Form1 F8
expect Form1.lives 10
expect Form1.livesleft.Caption "Lives: 10"
click Form1.Image1 4000 3000
passes 1
set Form1.ball.Top 5600
passes 1
expect Form1.lives 9
expect Form1.Label2.Visible true
click Form1.Image1 4000 3000
passes 1
set Form1.ball.Top 5600
passes 1
expect Form1.lives 8
expect Form1.Label2.Visible true
click Form1.Image1 4000 3000
passes 1
set Form1.ball.Top 5600
passes 1
expect Form1.lives 7
expect Form1.Label2.Visible true
click Form1.Image1 4000 3000
passes 1
set Form1.ball.Top 5600
passes 1
expect Form1.lives 6
expect Form1.Label2.Visible true
click Form1.Image1 4000 3000
passes 1
set Form1.ball.Top 5600
passes 1
expect Form1.lives 5
expect Form1.Label2.Visible true
click Form1.Image1 4000 3000
passes 1
set Form1.ball.Top 5600
passes 1
expect Form1.lives 4
expect Form1.Label2.Visible true
click Form1.Image1 4000 3000
passes 1
set Form1.ball.Top 5600
passes 1
expect Form1.lives 3
expect Form1.Label2.Visible true
click Form1.Image1 4000 3000
passes 1
set Form1.ball.Top 5600
passes 1
expect Form1.lives 2
expect Form1.Label2.Visible true
click Form1.Image1 4000 3000
passes 1
set Form1.ball.Top 5600
passes 1
expect Form1.lives 1
expect Form1.Label2.Visible true
click Form1.Image1 4000 3000
passes 1
set Form1.ball.Top 5600
passes 1
expect Form1.lives 0
expect Form1.Label2.Visible true
expect Form1.Enabled true
click Form1.Image1 4000 3000
passes 1
set Form1.ball.Top 5600
passes 1
expect Form1.lives -1
expect Form1.livesleft.Caption "Lives: 0"
expect Form1.Enabled false
expect Form4.Visible true
expect Form4.Label7.Caption "Score: -550"
