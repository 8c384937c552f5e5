# Playing from the keyboard: Left and Right (and A, D) steer, one pixel at a tap and faster the
# longer they are held, by the game's clock; the resting ball rides along and the pointer follows
# the paddle once the keys stop; Space launches, P pauses and resumes, Escape keeps its meaning.
# The field's client area stands at screen pixel 220, 201.
start
move Form2.Label6
click Form2.Label9
move Form1.Image1 4500 3000
expect Form1.bouncer.Left 3727.5
expect Form1.ball.Left 4380

# a tap: one pixel at once, and no more for as long as a tap lasts
keydown Form1 Right
expect Form1.bouncer.Left 3742.5
expect Form1.ball.Left 4395
wait 70
expect Form1.bouncer.Left 3742.5
expect Screen.CursorX 520
keyup Form1 Right
# the pointer goes to the paddle's centre (4515 twips, pixel 301), keeping its row above it
expect Screen.CursorX 521
expect Screen.CursorY 401
wait 100
expect Form1.bouncer.Left 3742.5
expect Form1.SteerTimer.Enabled false

# held, the paddle speeds up: 45, 900 and 2175 twips in the first three tenths of a second
# (to the nearest pixel: 15 + 28200 t^2 / 0.44 twips, t counted from 80 ms on)
keydown Form1 Left
wait 100
expect Form1.bouncer.Left 3697.5
wait 100
expect Form1.bouncer.Left 2797.5
wait 100
expect Form1.bouncer.Left 622.5
expect Form1.ball.Left 1275
keyup Form1 Left
expect Screen.CursorX 313

# from the left edge to the right one in about half a second, and no further than the pointer goes
move Form1.Image1 0 3000
expect Form1.bouncer.Left -772.5
keydown Form1 D
wait 450
# not yet across (7350 twips); 100 ms later at the last pixel the pointer reaches
expect Form1.bouncer.Left 6577.5
wait 100
expect Form1.bouncer.Left 7972.5
expect Form1.ball.Left 8625
wait 100
expect Form1.bouncer.Left 7972.5
keyup Form1 D
expect Screen.CursorX 803

# both ways at once stand still; letting one go starts the other afresh, slow
keydown Form1 A
keydown Form1 Right
expect Form1.bouncer.Left 7957.5
wait 200
expect Form1.bouncer.Left 7957.5
keyup Form1 Right
expect Form1.bouncer.Left 7942.5
wait 50
expect Form1.bouncer.Left 7942.5
keyup Form1 A

# the keyboard's repeat of a held key changes nothing: the speed-up goes by the clock
move Form1.Image1 4500 3000
keydown Form1 Right
keydown Form1 Right
keydown Form1 Right
expect Form1.bouncer.Left 3742.5
wait 60
keydown Form1 Right
expect Form1.bouncer.Left 3742.5
keyup Form1 Right

# Space launches; in play the keys steer the paddle alone, at the passes
key Form1 Space
expect Form1.Label1.Visible false
expect Form1.Timer1.Enabled true
passes 1
expect Form1.ball.Left 4415
keydown Form1 Left
passes 1
expect Form1.bouncer.Left 3727.5
passes 24
expect Form1.bouncer.Left 3697.5
expect Form1.ball.Left 4915
# P pauses: the paddle stays while the key is still held; P again resumes and it starts slow again
key Form1 P
passes 1
expect Form1.Timer1.Enabled false
expect Form1.Label3.Visible true
expect Form1.bouncer.Left 3697.5
wait 300
expect Form1.bouncer.Left 3697.5
key Form1 P
expect Form1.Timer1.Enabled true
expect Form1.Label3.Visible false
passes 12
expect Form1.bouncer.Left 3697.5
keyup Form1 Left
# a held P is one pause, not one a repeat
keydown Form1 P
passes 1
keydown Form1 P
keydown Form1 P
expect Form1.Label3.Visible true
keyup Form1 P
# Space does not resume, Escape leaves as ever
key Form1 Space
expect Form1.Timer1.Enabled false
expect Form1.Label3.Visible true
# another window taking the keyboard lets go of a held key
key Form1 P
keydown Form1 Right
passes 1
expect Screen.CursorX 518
deactivate Form1
passes 1
expect Form1.bouncer.Left 3712.5
wait 300
expect Form1.bouncer.Left 3712.5
# ... and leaves the pointer, which now belongs to the other window, where it was
expect Screen.CursorX 518
key Form1 Escape
expect Form1.Loaded false
expect Form2.Visible true
