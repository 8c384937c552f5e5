# A fresh table of ten zeros and a finished 350: place 1, then the name goes into place 1.
start
move Form2.Label6
click Form2.Label9
set Form1.score 300
set Form1.level 5
key Form1 F7                     # the fifth level cleared: 300 + 50
expect Form1.Tag score1
expect Form1.tempscores.Caption 350
expect Form1.scores1.Caption 0    # the working copy holds the table as it was
expect Form1.scores10.Caption 0
expect Form4.Label1.Caption "New High Score!"
expect Form4.Label7.Caption "Score: 350"
type Form4 Ann
key Form4 Return
expect Form6.Visible true
expect Form6.level1.Caption " 1. Ann - 350"
expect Form6.level2.Caption " 2. Empty - 0"
expect Form6.level3.Caption " 3. Empty - 0"
expect Form6.level4.Caption " 4. Empty - 0"
expect Form6.level5.Caption " 5. Empty - 0"
expect Form6.level6.Caption " 6. Empty - 0"
expect Form6.level7.Caption " 7. Empty - 0"
expect Form6.level8.Caption " 8. Empty - 0"
expect Form6.level9.Caption " 9. Empty - 0"
expect Form6.level10.Caption " 10. Empty - 0"
