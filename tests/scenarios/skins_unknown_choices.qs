# A paddle name other than the six (case counts) leaves the paddle frame around Image12; a ball
# value that is a number moves the ball frame to it all the same.
start
move Form2.Label14
click Form2.Label15
expect Form10.Shape1.Left 4080
expect Form10.Shape1.Top 1680
expect Form10.Shape2.Left 999
expect Form10.Shape2.Top 2520
