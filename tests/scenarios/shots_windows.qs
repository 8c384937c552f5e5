# Every window as a player first sees it, against its picture in shots/ (QORV_UPDATE_SHOTS=1
# writes the pictures afresh).
start
match Form2 shots/menu.png
move Form2.Label14
click Form2.Label15
match Form10 shots/skins.png
close Form10
wait 10
move Form2.Label7
click Form2.Label11
match Form6 shots/board.png
move Form6.Label8
click Form6.Label10
click Form2.about
wait 4000
match Form11 shots/about.png
close Form11
wait 10
move Form2.Label6
click Form2.Label9
match Form1 shots/play_field.png
set Form1.score -100
set Form1.level 5
key Form1 F7
match Form4 shots/game_over.png
