# Table 1000 ... 100: a score equal to a place (600), one below every place (50), zero and a
# negative score earn nothing; each still becomes the pending score, and the table stays.
start
move Form2.Label6
click Form2.Label9

set Form1.score 550
set Form1.level 5
key Form1 F7                     # 600, equal to place 5
expect Form1.Tag ""
expect Form4.Label1.Caption "Game Over!"
expect Form4.Text1.Visible false
expect Form1.tempscores.Caption 600
move Form4.Label6
click Form4.Label9                # New Game! on the same play field reads the pending score back
expect Form1.tempscores.Caption 600

set Form1.score 0
set Form1.level 5
key Form1 F7                     # 50, below place 10
expect Form1.Tag ""
expect Form4.Label1.Caption "Game Over!"
move Form4.Label6
click Form4.Label9
expect Form1.tempscores.Caption 50

set Form1.score -50
set Form1.level 5
key Form1 F7                     # 0
expect Form1.Tag ""
move Form4.Label6
click Form4.Label9
expect Form1.tempscores.Caption 0

set Form1.score -400
set Form1.level 5
key Form1 F7                     # -350
expect Form1.Tag ""
expect Form4.Label7.Caption "Score: -350"
move Form4.Label3
click Form4.Label4                # Exit Game
expect Form2.Visible true
move Form2.Label7
click Form2.Label11               # High Scores
expect Form6.level1.Caption " 1. Ada - 1000"
expect Form6.level2.Caption " 2. Ben - 900"
expect Form6.level3.Caption " 3. Cal - 800"
expect Form6.level4.Caption " 4. Dee - 700"
expect Form6.level5.Caption " 5. Eve - 600"
expect Form6.level6.Caption " 6. Fay - 500"
expect Form6.level7.Caption " 7. Gus - 400"
expect Form6.level8.Caption " 8. Hal - 300"
expect Form6.level9.Caption " 9. Ivy - 200"
expect Form6.level10.Caption " 10. Jon - 100"
move Form6.Label8
click Form6.Label10               # Exit
move Form2.Label6
click Form2.Label9
expect Form1.tempscores.Caption -350
