# Stored scores compare as numbers: a finished 100 beats a stored 95 (as text it would not), and
# a finished 9 stays below a stored 100 and 95 (as text it would beat both).
start
move Form2.Label6
click Form2.Label9
set Form1.score 50
set Form1.level 5
key Form1 F7                     # 100
expect Form1.Tag score1
type Form4 Bo
key Form4 Return
move Form6.Label8
click Form6.Label10
move Form2.Label6
click Form2.Label9
set Form1.score -41
set Form1.level 5
key Form1 F7                     # 9
expect Form1.Tag score3
type Form4 Cy
key Form4 Return
expect Form6.level1.Caption " 1. Bo - 100"
expect Form6.level2.Caption " 2. Ada - 95"
expect Form6.level3.Caption " 3. Cy - 9"
expect Form6.level4.Caption " 4. Empty - 0"
expect Form6.level10.Caption " 10. Empty - 0"
