# A stored ball that is not a number leaves the ball frame where it was created; the paddle
# frame is placed as usual.
start
move Form2.Label14
click Form2.Label15
expect Form10.Shape2.Left 1200
expect Form10.Shape2.Top 2520
expect Form10.Shape1.Left 4080
expect Form10.Shape1.Top 240
expect Form10.Label2.Caption Paddle2
