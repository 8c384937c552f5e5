# Before the launch, a pointer that touches the paddle is sent up its own column to row 300 of the
# screen, where the field's client area holds that row; otherwise to the field's nearest row above
# the paddle. A click there lands on the field and launches the ball, on any monitor layout.
monitors $MONITORS
set Screen.CursorX 512
set Screen.CursorY $Y
start
move Form2.Label6
click Form2.Label9
expect Form1.Top $FIELD_TOP
set Form1.bouncer.Top $PADDLE_TOP
# the pointer over the field at the paddle's middle, where the tracking timer notes its column; then
# onto the paddle
move Form1.Image1 4372 3000
wait 20
move Form1.bouncer
wait 1
expect Screen.CursorX 511
expect Screen.CursorY $ROW
expect Form1.Label1.Visible true
down left
up left
expect Form1.Label1.Visible false
expect Form1.Timer1.Enabled true
