# Table 1000 ... 100 and a finished 150: place 10, only the last place changes.
start
move Form2.Label6
click Form2.Label9
set Form1.score 100
set Form1.level 5
key Form1 F7
expect Form1.Tag score10
type Form4 Lou
key Form4 Return
expect Form6.level1.Caption " 1. Ada - 1000"
expect Form6.level5.Caption " 5. Eve - 600"
expect Form6.level9.Caption " 9. Ivy - 200"
expect Form6.level10.Caption " 10. Lou - 150"
