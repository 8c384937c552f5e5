# A right click that pauses in the very pass that loses the ball: losing it ends the pause, so
# only "Left Click For Next Life!" stays up and the paddle steers again; on the last ball no pause
# notice reaches the game-over dialog or the next game.
start
move Form2.Label6
click Form2.Label9
click Form1.Image1 4000 3000
passes 1
expect Form1.Timer1.Enabled true

# a spare ball: the pause is handled in the pass's yield, then the same pass loses the ball
set Form1.ball.Left 100
set Form1.ball.Top 5600
rclick Form1.Image1 4000 3000
passes 1
expect Form1.lives 1
expect Form1.Label2.Visible true
expect Form1.Label3.Visible false
expect Form1.Timer1.Enabled false
move Form1.Image1 2000 3000
expect Form1.bouncer.Left 1227.5
expect Form1.ball.Left 1880
# the next launch plays on with a paddle that follows the mouse
click Form1.Image1 2000 3000
expect Form1.Label2.Visible false
expect Form1.Timer1.Enabled true
passes 1
move Form1.Image1 5000 3000
passes 1
expect Form1.bouncer.Left 4227.5

# the last ball
set Form1.lives 0
set Form1.ball.Left 100
set Form1.ball.Top 5600
rclick Form1.Image1 5000 3000
passes 1
expect Form4.Visible true
expect Form1.Label3.Visible false
expect Form1.Label2.Visible false
expect Form1.Timer1.Enabled false
# New Game! in the dialog: the new game waits for its launch with no pause notice, and steers
move Form4.Label6
click Form4.Label9
expect Form1.Label1.Visible true
expect Form1.Label3.Visible false
move Form1.Image1 3000 3000
expect Form1.bouncer.Left 2227.5
