# Clear answered Yes, then OK: every line shows Empty and 0, the board stays up and topmost over
# the disabled main menu, and the last game's pending score survives.
start
move Form2.Label6
click Form2.Label9
set Form1.score -200
set Form1.level 5
key Form1 F7                     # a game of -150: no place, but the pending score
move Form4.Label3
click Form4.Label4
move Form2.Label7
click Form2.Label11
expect Form6.level1.Caption " 1. Ada - 1000"
move Form6.Label7
answer 6
answer 1
click Form6.Label11
expect Form6.Visible true
expect Form6.Topmost true
expect Form2.Enabled false
expect Form6.Label11.Visible false
expect Form6.level1.Caption " 1. Empty - 0"
expect Form6.level2.Caption " 2. Empty - 0"
expect Form6.level3.Caption " 3. Empty - 0"
expect Form6.level4.Caption " 4. Empty - 0"
expect Form6.level5.Caption " 5. Empty - 0"
expect Form6.level6.Caption " 6. Empty - 0"
expect Form6.level7.Caption " 7. Empty - 0"
expect Form6.level8.Caption " 8. Empty - 0"
expect Form6.level9.Caption " 9. Empty - 0"
expect Form6.level10.Caption " 10. Empty - 0"
move Form6.Label8
click Form6.Label10
move Form2.Label6
click Form2.Label9
expect Form1.tempscores.Caption -150
