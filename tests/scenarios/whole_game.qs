# A whole game as a player has it, for drawing: the menu, a new game with its loading panel, real
# play with the paddle following the pointer, bricks hit, pause and resume, a lost ball, every
# level cleared, the game-over dialog with a name typed and the high-score board. Run with
# --check-damage it shows that drawing only what changed gives the same pixels as drawing whole
# windows at every step.
start
move Form2.Label6
move Form2 60 60
move Form2.Label6
click Form2.Label9
expect Form1.Label1.Visible true
wait 200
key Form1 119
click Form1.Image1 4000 3000
passes 240

# the paddle swings about and the ball is launched again whenever it is lost: bricks fall, the
# heads-up line changes
move Form1.Image1 2000 3000
click Form1.Image1 2000 3000
passes 300
move Form1.Image1 6000 3000
click Form1.Image1 6000 3000
passes 300
move Form1.Image1 3500 3000
click Form1.Image1 3500 3000
passes 300
move Form1.Image1 5000 3000
click Form1.Image1 5000 3000
passes 300
move Form1.Image1 1000 3000
click Form1.Image1 1000 3000
passes 300
move Form1.Image1 4500 3000
click Form1.Image1 4500 3000
passes 300

# pause and resume with the right button
click Form1.Image1 3500 3000
passes 30
rclick Form1.Image1 3500 3000
passes 1
expect Form1.Label3.Visible true
wait 500
rclick Form1.Image1 3500 3000
passes 60
expect Form1.Label3.Visible false

# a lost ball: the paddle far off, the ball low on the other side
click Form1.Image1 4000 3000
passes 30
move Form1.Image1 8000 3000
set Form1.ball.Left 300
set Form1.ball.Top 5600
passes 2
expect Form1.Label2.Visible true
move Form1.Image1 4000 3000
click Form1.Image1 4000 3000
passes 240

# every level cleared in turn, each with its loading panel and a launch
click Form1.Image1 4000 3000
passes 60
key Form1 118
passes 1
expect Form1.level 2
wait 300
click Form1.Image1 4000 3000
passes 60
key Form1 118
passes 1
expect Form1.level 3
wait 300
click Form1.Image1 4000 3000
passes 60
key Form1 118
passes 1
expect Form1.level 4
wait 300
click Form1.Image1 4000 3000
passes 60
key Form1 118
passes 1
expect Form1.level 5
wait 300
set Form1.score 900
click Form1.Image1 4000 3000
passes 60
key Form1 118
passes 1

# the game-over dialog with a new high score, a name typed (the caret blinks), then the board
expect Form4.Visible true
type Form4 "Ada"
wait 1300
type Form4 " Lovelace"
wait 700
key Form4 13
expect Form6.Visible true
wait 500
