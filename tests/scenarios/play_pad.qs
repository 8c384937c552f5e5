# Playing with a gamepad: the d-pad steers as the arrow keys do, the left stick at the speed its
# tilt sets, A launches, Start pauses and resumes, B does what Escape does, and a pad pulled out
# in play pauses the game. The field's client area stands at screen pixel 220, 201.
start
move Form2.Label6
click Form2.Label9
move Form1.Image1 4500 3000
expect Form1.bouncer.Left 3727.5

# the d-pad: one pixel at a press, faster when held
pad Form1 right
expect Form1.bouncer.Left 3742.5
pad Form1 left
expect Form1.bouncer.Left 3727.5
pad Form1 left down
wait 200
expect Form1.bouncer.Left 2782.5
pad Form1 left up
move Form1.Image1 4500 3000

# the stick: within the dead zone nothing moves; out of it, a pixel (15 twips) its way at once, as
# a key's press; then at full tilt the keys' top speed, 28200 twips a second (2820 in 100 ms), the
# resting ball along; at 0.6 a quarter of it
pad Form1 stick 0.15
wait 100
expect Form1.bouncer.Left 3727.5
expect Form1.SteerTimer.Enabled false
pad Form1 stick -1
expect Form1.bouncer.Left 3712.5
wait 100
expect Form1.bouncer.Left 892.5
expect Form1.ball.Left 1545
pad Form1 stick 0.6
wait 100
expect Form1.bouncer.Left 1597.5
# back to the centre: the paddle stops and the pointer goes to its column
pad Form1 stick 0
expect Form1.SteerTimer.Enabled false
expect Screen.CursorX 378
wait 100
expect Form1.bouncer.Left 1597.5

# B before the launch leaves, as Escape does; so does it from the about box
pad Form1 b
expect Form1.Loaded false
expect Form2.Visible true
click Form2.about
expect Form11.Visible true
pad Form11 b
expect Form11.Loaded false
move Form2.Label6
click Form2.Label9

# A launches; B in play does nothing; Start pauses, the stick then moves nothing; Start resumes
pad Form1 a
expect Form1.Timer1.Enabled true
expect Form1.Label1.Visible false
passes 1
pad Form1 b
passes 1
expect Form1.Loaded true
expect Form1.Timer1.Enabled true
pad Form1 start
passes 1
expect Form1.Label3.Visible true
expect Form1.Timer1.Enabled false
expect Form1.bouncer.Left 3600
pad Form1 stick 1
wait 100
expect Form1.bouncer.Left 3600
pad Form1 stick 0
pad Form1 start
expect Form1.Timer1.Enabled true
expect Form1.Label3.Visible false

# the pad pulled out in play, the stick tilted: the game pauses and the paddle stops
pad Form1 stick 1
passes 2
pad lost
passes 1
expect Form1.Timer1.Enabled false
expect Form1.Label3.Visible true
expect Form1.SteerTimer.Enabled false
# pulled out while paused, nothing changes; the right click resumes as ever
pad lost
expect Form1.Label3.Visible true
rclick Form1.Image1 4000 3000
expect Form1.Timer1.Enabled true
