# First run without qorv.ini: the start-up loads and closes the play field (whose set-up
# loads and closes the skins screen), writes the defaults and sets the speed bar from them.
start
expect Form2.Loaded true
expect Form2.Visible true
expect Form2.Enabled true
expect Form2.Caption "Qorv 2000 v2.0 by the Qorv 2000 team"
expect Form2.Width 8895
expect Form2.HScroll1.Value 20
expect Form2.HScroll1.Min 1
expect Form2.HScroll1.Max 70
expect Form2.Label4.Caption 20
expect Form2.Label16.Caption "Points Per Brick: 10"
# The chain ran to its end and the play field is closed again. Its set-up came before the
# defaults were written: with no file it read no speed and no skins, so it never loaded the
# skins screen, whose closing would have put the menu in front.
expect Form1.Loaded false
expect Form10.Loaded false
expect Form1.ballspeed 0
expect Form2.Topmost false
# The defaults are in the file: the play field and the skins screen read them back.
click Form2.Label15
expect Form10.Shape1.Left 2040
expect Form10.Shape1.Top 240
expect Form10.Shape2.Left 1200
expect Form10.Shape2.Top 2520
close Form10
move Form2.Label6
click Form2.Label9
expect Form1.Visible true
expect Form1.Caption "Qorv 2000 v2.0,   Ballspeed: 20"
expect Form1.pointsperbrick 10
expect Form1.ball.Picture 1200
expect Form1.bouncer.Picture Paddle1
expect Form1.scores1.Caption 0
expect Form1.scores10.Caption 0
