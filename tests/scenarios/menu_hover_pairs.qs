# The four entries are hover pairs: the green label turns into the larger red one under the
# pointer, another entry's green label hands the red over, and only the black background turns
# everything green again.
start
expect Form2.Label6.Visible true
expect Form2.Label9.Visible false
move Form2.Label6
expect Form2.Label6.Visible false
expect Form2.Label9.Visible true
# From red New Game! onto green Skins: Skins turns red, New Game! green.
move Form2.Label14
expect Form2.Label14.Visible false
expect Form2.Label15.Visible true
expect Form2.Label6.Visible true
expect Form2.Label9.Visible false
# Moving over the red label itself, the wall, the paddle picture, the bar, the figures and the
# directions leaves Skins red.
move Form2.Label15 10 10
move Form2.block(0)
move Form2.block(51)
move Form2.paddle
move Form2.HScroll1 1000 120
move Form2.Label16
move Form2.Label2
move Form2.Label5
expect Form2.Label15.Visible true
expect Form2.Label14.Visible false
# High Scores and Exit Game take their turns.
move Form2.Label7
expect Form2.Label11.Visible true
expect Form2.Label15.Visible false
expect Form2.Label14.Visible true
move Form2.Label8
expect Form2.Label10.Visible true
expect Form2.Label11.Visible false
expect Form2.Label7.Visible true
# The black background, above the wall: all four green.
move Form2 4000 600
expect Form2.Label6.Visible true
expect Form2.Label7.Visible true
expect Form2.Label14.Visible true
expect Form2.Label8.Visible true
expect Form2.Label9.Visible false
expect Form2.Label11.Visible false
expect Form2.Label15.Visible false
expect Form2.Label10.Visible false
# A green label carries no click: with its red half kept down, a press and release on it
# starts nothing.
move Form2.Label6
set Form2.Label9.Visible false
set Form2.Label6.Visible true
down left
up left
expect Form1.Loaded false
expect Form2.Loaded true
expect Form2.Visible true
