# Table 1000 ... 100 and a finished 650: place 5; the lower scores move down at once, the lower
# names only when the name is confirmed; the old 100 and the old tenth name are dropped.
start
move Form2.Label6
click Form2.Label9
set Form1.score 600
set Form1.level 5
key Form1 F7
expect Form1.Tag score5
expect Form1.scores5.Caption 600
expect Form1.scores10.Caption 100
expect Form1.tempscores.Caption 650
expect Form4.Label1.Caption "New High Score!"
type Form4 Kim
move Form4.Label2
click Form4.Label8                # Continue
expect Form4.Loaded false
expect Form1.Loaded false
expect Form6.level1.Caption " 1. Ada - 1000"
expect Form6.level2.Caption " 2. Ben - 900"
expect Form6.level3.Caption " 3. Cal - 800"
expect Form6.level4.Caption " 4. Dee - 700"
expect Form6.level5.Caption " 5. Kim - 650"
expect Form6.level6.Caption " 6. Eve - 600"
expect Form6.level7.Caption " 7. Fay - 500"
expect Form6.level8.Caption " 8. Gus - 400"
expect Form6.level9.Caption " 9. Hal - 300"
expect Form6.level10.Caption " 10. Ivy - 200"
