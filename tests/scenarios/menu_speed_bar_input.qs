# The bar moves by one with an arrow or a click in the trough; each move changes the figure,
# the points line and the stored speed together. Dragging the thumb reports each value on the
# way and the end of the drag once more.
start
expect Form2.HScroll1.Value 20
# Left arrow (the bar is 137 pixels wide; its arrows are 17 pixels square).
click Form2.HScroll1 60 120
expect Form2.HScroll1.Value 19
expect Form2.Label4.Caption 19
expect Form2.Label16.Caption "Points Per Brick: 10"
# Right arrow, twice.
click Form2.HScroll1 2000 120
click Form2.HScroll1 2000 120
expect Form2.HScroll1.Value 21
expect Form2.Label4.Caption 21
expect Form2.Label16.Caption "Points Per Brick: 15"
# The trough right of the thumb.
click Form2.HScroll1 1700 120
expect Form2.HScroll1.Value 22
# Drag the thumb (at 22 it spans pixels 43 to 59 of the bar) to the right end.
move Form2.HScroll1 750 120
down left
move Form2.HScroll1 2040 120
expect Form2.Label4.Caption 70
up left
expect Form2.HScroll1.Value 70
expect Form2.Label4.Caption 70
expect Form2.Label16.Caption "Points Per Brick: 35"
# The left end with the arrow at 1.
set Form2.HScroll1.Value 2
click Form2.HScroll1 60 120
click Form2.HScroll1 60 120
expect Form2.HScroll1.Value 1
expect Form2.Label4.Caption 1
expect Form2.Label16.Caption "Points Per Brick: 5"
move Form2.Label6
click Form2.Label9
expect Form1.ballspeed 1
expect Form1.pointsperbrick 5
