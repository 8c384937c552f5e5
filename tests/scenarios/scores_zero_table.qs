# A table full of zeros: a finished 0 or a negative score earns no place.
start
move Form2.Label6
click Form2.Label9
set Form1.score -50
set Form1.level 5
key Form1 F7                     # 0
expect Form1.Tag ""
expect Form4.Label1.Caption "Game Over!"
expect Form4.Label7.Caption "Score: 0"
move Form4.Label6
click Form4.Label9
set Form1.score -100
set Form1.level 5
key Form1 F7                     # -50
expect Form1.Tag ""
expect Form4.Label7.Caption "Score: -50"
move Form4.Label6
click Form4.Label9
expect Form1.tempscores.Caption -50
