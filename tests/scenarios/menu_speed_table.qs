# The points line follows the speed in bands of ten, the boundaries belonging to the lower band;
# the figure shows the speed. Every value set on the bar is stored at once: the play field's
# set-up reads it back.
start
set Form2.HScroll1.Value 1
expect Form2.Label4.Caption 1
expect Form2.Label16.Caption "Points Per Brick: 5"
set Form2.HScroll1.Value 10
expect Form2.Label4.Caption 10
expect Form2.Label16.Caption "Points Per Brick: 5"
set Form2.HScroll1.Value 11
expect Form2.Label4.Caption 11
expect Form2.Label16.Caption "Points Per Brick: 10"
set Form2.HScroll1.Value 20
expect Form2.Label16.Caption "Points Per Brick: 10"
set Form2.HScroll1.Value 21
expect Form2.Label16.Caption "Points Per Brick: 15"
set Form2.HScroll1.Value 30
expect Form2.Label16.Caption "Points Per Brick: 15"
set Form2.HScroll1.Value 31
expect Form2.Label16.Caption "Points Per Brick: 20"
set Form2.HScroll1.Value 40
expect Form2.Label16.Caption "Points Per Brick: 20"
set Form2.HScroll1.Value 41
expect Form2.Label16.Caption "Points Per Brick: 25"
set Form2.HScroll1.Value 50
expect Form2.Label16.Caption "Points Per Brick: 25"
set Form2.HScroll1.Value 51
expect Form2.Label16.Caption "Points Per Brick: 30"
set Form2.HScroll1.Value 60
expect Form2.Label4.Caption 60
expect Form2.Label16.Caption "Points Per Brick: 30"
set Form2.HScroll1.Value 61
expect Form2.Label16.Caption "Points Per Brick: 35"
set Form2.HScroll1.Value 70
expect Form2.Label4.Caption 70
expect Form2.Label16.Caption "Points Per Brick: 35"
# The bar takes nothing beyond its ends.
set Form2.HScroll1.Value 71
expect Form2.HScroll1.Value 70
# The last value is the stored one: the game that follows plays at 70 for 35 a brick.
move Form2.Label6
click Form2.Label9
expect Form1.ballspeed 70
expect Form1.pointsperbrick 35
expect Form1.Caption "Qorv 2000 v2.0,   Ballspeed: 70"
