# A high score as a player sees it: the game-over dialog with a name typed, then the board with
# it (QORV_UPDATE_SHOTS=1 writes the pictures afresh; at a display scale, the @2x pictures).
start
move Form2.Label6
click Form2.Label9
match Form1 shots/play_field.png
set Form1.score 4200
set Form1.level 5
key Form1 F7
type Form4 "Ada Lovelace"
match Form4 shots/game_over_name.png
key Form4 Return
expect Form6.level1.Caption " 1. Ada Lovelace - 4250"
match Form6 shots/board_name.png
