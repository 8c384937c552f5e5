# A stored speed below 1 is brought up to 1, the bar's left end. The bar already stands at 1,
# so no Change comes and the file keeps -5 until the bar moves; the play field, reading the
# same rule, plays at 1 all the same.
start
expect Form2.HScroll1.Value 1
expect Form2.Label4.Caption 1
expect Form2.Label16.Caption "Points Per Brick: 5"
move Form2.Label6
click Form2.Label9
expect Form1.ballspeed 1
expect Form1.pointsperbrick 5
