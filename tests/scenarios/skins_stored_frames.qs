# The frames open around the stored choices: paddle 3 and ball 3000.
start
move Form2.Label14
click Form2.Label15
expect Form10.Shape1.Left 2040
expect Form10.Shape1.Top 960
expect Form10.Shape2.Left 3000
expect Form10.Shape2.Top 2520
expect Form10.Label2.Caption Paddle3
