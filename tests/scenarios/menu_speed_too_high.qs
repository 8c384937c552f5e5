# A stored speed above 70 is brought down to 70, the bar's right end, and stored so.
start
expect Form2.HScroll1.Value 70
expect Form2.Label4.Caption 70
expect Form2.Label16.Caption "Points Per Brick: 35"
move Form2.Label6
click Form2.Label9
expect Form1.ballspeed 70
expect Form1.Caption "Qorv 2000 v2.0,   Ballspeed: 70"
