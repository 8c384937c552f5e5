# A stored speed of 1 equals the bar's creation value, so setting it raises no Change; the
# start-up still shows "1" and the points for it.
start
expect Form2.HScroll1.Value 1
expect Form2.Label4.Caption 1
expect Form2.Label16.Caption "Points Per Brick: 5"
# Setting the value the bar already has changes nothing.
set Form2.HScroll1.Value 1
expect Form2.Label4.Caption 1
move Form2.Label6
click Form2.Label9
expect Form1.ballspeed 1
expect Form1.pointsperbrick 5
