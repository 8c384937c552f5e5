# 100 at place 9 and 0 at place 10: a finished 100 equals place 9 and earns nothing, although it
# beats the 0 at place 10.
start
move Form2.Label6
click Form2.Label9
set Form1.score 50
set Form1.level 5
key Form1 F7
expect Form1.Tag ""
expect Form4.Label1.Caption "Game Over!"
move Form4.Label3
click Form4.Label4
move Form2.Label7
click Form2.Label11
expect Form6.level9.Caption " 9. Ivy - 100"
expect Form6.level10.Caption " 10. Jon - 0"
