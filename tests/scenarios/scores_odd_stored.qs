# A stored score that is not a number, or is missing, ranks as 0 and moves down as it is stored.
start
move Form2.Label7
click Form2.Label11
expect Form6.level2.Caption " 2. Ben - abc"
expect Form6.level3.Caption " 3. Cal - "
move Form6.Label8
click Form6.Label10
move Form2.Label6
click Form2.Label9
set Form1.score 0
set Form1.level 5
key Form1 F7                     # 50
expect Form1.Tag score2
type Form4 Kim
key Form4 Return
expect Form6.level1.Caption " 1. Ada - 500"
expect Form6.level2.Caption " 2. Kim - 50"
expect Form6.level3.Caption " 3. Ben - abc"
expect Form6.level4.Caption " 4. Cal - "
expect Form6.level5.Caption " 5. Dee - 0"
expect Form6.level10.Caption " 10. Ivy - 0"
