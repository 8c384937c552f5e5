# The sound switch: "Sound", checked, in the File menu above Exit, and the key M on the main menu
# and the play field; off, nothing is heard. In the name box M is a letter like any other.
start
expect Form2.sound.Caption "&Sound"
expect Form2.sound.Checked true
menu Form2.sound
expect Form2.sound.Checked false
move Form2.Label6
expect Screen.Sounds none
key Form2 M
expect Form2.sound.Checked true
move Form2.Label14
expect Screen.Sounds tick
# Ctrl+M and Alt+M are not the switch
key Form2 M Ctrl
key Form2 M Alt
expect Form2.sound.Checked true
press Form2 M
expect Form2.sound.Checked false
press Form2 M Shift
expect Form2.sound.Checked true
# the item's access key in the open File menu
press Form2 F Alt
press Form2 S
expect Form2.sound.Checked false
press Form2 M
expect Form2.sound.Checked true

# on the play field, during play: a brick hit is silent while sound is off
move Form2.Label6
click Form2.Label9
expect Screen.Sounds tick
click Form1.Image1 4000 3000
passes 1
key Form1 M
set Form1.ball.Left 1360
set Form1.ball.Top 1120
set Form1.ystep -20
set Form1.xstep 20
passes 1
expect Form1.block(0).Visible false
expect Screen.Sounds none
key Form1 M
set Form1.block(0).Visible true
set Form1.ball.Left 1360
set Form1.ball.Top 1120
set Form1.ystep -20
set Form1.xstep 20
passes 1
expect Screen.Sounds brick

# the name box takes M as a letter; the switch stays as it was
set Form1.score 500
key Form1 F8
set Form1.level 5
key Form1 F7
passes 1
expect Screen.Sounds "won high-score"
type Form4 Mm
key Form4 M                     # the key itself, as the desktop sends it beside the letter
expect Form4.Text1.Text Mm
key Form4 Return
expect Form6.Visible true
expect Form2.sound.Checked true
