# A click on a picture moves its frame and stores the choice at once; closing with the close box
# keeps it, and the next game wears the chosen pictures.
start
move Form2.Label14
click Form2.Label15
click Form10.Image4
expect Form10.Shape2.Left 2400
expect Form10.Shape2.Top 2520
click Form10.Image11
expect Form10.Shape1.Left 2040
expect Form10.Shape1.Top 1680
# The frames take no mouse input: a click inside a frame, off its picture, reaches nothing.
click Form10 2100 1750
expect Form10.Shape1.Left 2040
close Form10
# Opened again, the frames come from the file.
move Form2.Label14
click Form2.Label15
expect Form10.Shape2.Left 2400
expect Form10.Shape1.Left 2040
expect Form10.Shape1.Top 1680
# Each of the six paddles and balls in turn; the last click of each kind is the choice.
click Form10.Image1
expect Form10.Shape1.Left 2040
expect Form10.Shape1.Top 240
click Form10.Image5
expect Form10.Shape1.Left 4080
expect Form10.Shape1.Top 240
click Form10.Image9
expect Form10.Shape1.Left 2040
expect Form10.Shape1.Top 960
click Form10.Image10
expect Form10.Shape1.Left 4080
expect Form10.Shape1.Top 960
click Form10.Image12
expect Form10.Shape1.Left 4080
expect Form10.Shape1.Top 1680
click Form10.Image2
expect Form10.Shape2.Left 1200
click Form10.Image3
expect Form10.Shape2.Left 1800
click Form10.Image6
expect Form10.Shape2.Left 3000
click Form10.Image7
expect Form10.Shape2.Left 3600
click Form10.Image8
expect Form10.Shape2.Left 4200
click Form10.Image4
click Form10.Image11
# Clicking the chosen picture again keeps it.
click Form10.Image11
expect Form10.Shape1.Left 2040
expect Form10.Shape1.Top 1680
close Form10
move Form2.Label6
click Form2.Label9
expect Form1.ball.Picture 2400
expect Form1.ball.Width 240
expect Form1.ball.Height 240
expect Form1.bouncer.Picture Paddle5
expect Form10.Loaded false
