# A settings file without a stored speed is not rewritten with defaults (it exists); the empty
# speed counts as 20 and putting it on the bar stores it.
start
expect Form2.HScroll1.Value 20
expect Form2.Label4.Caption 20
expect Form2.Label16.Caption "Points Per Brick: 10"
move Form2.Label6
click Form2.Label9
expect Form1.ballspeed 20
# No defaults were written: the names are still missing.
expect Form1.scores2.Caption ""
