# A stored speed that is not a whole number counts as 20; putting 20 on the bar stores it, so
# the next game plays at 20 as well.
start
expect Form2.HScroll1.Value 20
expect Form2.Label4.Caption 20
expect Form2.Label16.Caption "Points Per Brick: 10"
move Form2.Label6
click Form2.Label9
expect Form1.ballspeed 20
