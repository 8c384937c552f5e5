# A new play field: the window, its controls as created, and the set-up with speed 35 and the
# skins "Paddle3" and "2400" stored.
set Form1.Visible true

# the window: 8760 x 5775 inside a thin fixed border, topmost, caption with the speed
expect Form1.Width 8850
expect Form1.ScaleWidth 8760
expect Form1.ScaleHeight 5775
expect Form1.Caption "Qorv 2000 v2.0,   Ballspeed: 35"
expect Form1.Topmost true
expect Form1.Tag ""
expect Form1.Enabled true

# the game state after set-up
expect Form1.ballspeed 35
expect Form1.pointsperbrick 20
expect Form1.brickcount 50
expect Form1.lives 2
expect Form1.score 0
expect Form1.level 1
expect Form1.ystep -35
expect Form1.xstep 35
expect Form1.bricksleft.Caption "Bricks: 50"
expect Form1.scorecard.Caption "Score: 0"
expect Form1.livesleft.Caption "Lives: 2"
expect Form1.Label4.Caption "Level: 1"
expect Form1.Label1.Visible true
expect Form1.Label2.Visible false
expect Form1.Label3.Visible false
expect Form1.Label1.Caption "Left Click to Start!"
expect Form1.Label2.Caption "Left Click For Next Life!"
expect Form1.Label3.Caption "Game Paused - Right Click"
expect Form1.Timer1.Enabled false
expect Form1.Timer1.Interval 1
expect Form1.Timer2.Enabled true
expect Form1.Timer2.Interval 1

# paddle at 3600 (Top 5450 never changes); the ball rests with its bottom 10 twips above it
expect Form1.bouncer.Left 3600
expect Form1.bouncer.Top 5450
expect Form1.bouncer.Visible true
expect Form1.ball.Top 5200
expect Form1.ball.Left 4250
expect Form1.ball.Visible true

# skins: the ball takes the 14 x 14 pixel picture of skin "2400" but keeps 240 x 240; the paddle
# sizes itself to its picture; the skins screen is unloaded again
expect Form1.ball.Picture 2400
expect Form1.ball.Width 240
expect Form1.ball.Height 240
expect Form1.bouncer.Picture Paddle3
expect Form1.bouncer.Width 1545
expect Form1.bouncer.Height 300
expect Form10.Loaded false

# the loading panel lies hidden at 0, 0 after the first level set-up
expect Form1.Frame1.Visible false
expect Form1.Frame1.Left 0
expect Form1.Frame1.Top 0
expect Form1.Frame1.Width 8775
expect Form1.Label5.Caption "Loading Next Level..."
expect Form1.Label5.ForeColor "255 255 0"
expect Form1.Label5.BackStyle 0
expect Form1.Label5.FontName "Comic Sans MS"
expect Form1.Label5.FontSize 15.75

# the mouse catcher covers the window's outer width, without a picture
expect Form1.Image1.Left 0
expect Form1.Image1.Top 0
expect Form1.Image1.Width 8850
expect Form1.Image1.Height 5775
expect Form1.Image1.Picture none

# heads-up line and prompts
expect Form1.bricksleft.Left 1320
expect Form1.scorecard.Left 3120
expect Form1.scorecard.Width 1695
expect Form1.livesleft.Left 4920
expect Form1.Label4.Left 6720
expect Form1.scorecard.ForeColor "0 255 0"
expect Form1.scorecard.BackColor "0 0 0"
expect Form1.scorecard.FontName Verdana
expect Form1.scorecard.FontSize 9.75
expect Form1.scorecard.FontBold true
expect Form1.Label2.Left 2040
expect Form1.Label2.Width 4935
expect Form1.Label3.Left 1920
expect Form1.Label3.Width 5175
expect Form1.Label1.FontSize 15.75
expect Form1.Label1.FontItalic true
expect Form1.Label1.Alignment 2

# bricks 0..49 wear level 1: 0-33 the steel-blue stone, 34-49 the dark blue
expect Form1.block(0).Left 1200
expect Form1.block(0).Top 1080
expect Form1.block(0).Width 735
expect Form1.block(0).Height 360
expect Form1.block(0).Picture texture51
expect Form1.block(33).Picture texture51
expect Form1.block(34).Picture texture53
expect Form1.block(49).Picture texture53
expect Form1.block(49).Visible true
# the templates: hidden below the client area, each with its texture
expect Form1.block(50).Left 840
expect Form1.block(50).Top 6480
expect Form1.block(50).Picture texture50
expect Form1.block(50).Visible false
expect Form1.block(55).Left 3000
expect Form1.block(55).Picture texture55
expect Form1.block(61).Left 7320
expect Form1.block(62).Left 480
expect Form1.block(62).Top 6960
expect Form1.block(62).Picture texture62
expect Form1.block(62).Visible false

# the stored table in the hidden labels: scores1 at 480, then 600 apart; tempscores beside
expect Form1.scores1.Caption 1000
expect Form1.scores5.Caption 600
expect Form1.scores10.Caption 100
expect Form1.tempscores.Caption 450
expect Form1.scores1.Left 480
expect Form1.scores2.Left 1080
expect Form1.scores10.Left 5880
expect Form1.scores10.Top 5880
expect Form1.tempscores.Left 7680

# the prompt lies behind the mouse catcher: a click on it reaches the catcher and launches
click Form1.Label1
expect Form1.Timer1.Enabled true
expect Form1.Label1.Visible false

# all collision arithmetic uses the ball's 240, not its 210-twip picture: the right wall turns a
# ball at L 8561 (8850 - 240 - 50 < L), which a 210-wide ball would not yet reach
passes 1
set Form1.ball.Top 4000
set Form1.ball.Left 8526
set Form1.ystep -35
set Form1.xstep 35
passes 1
expect Form1.ball.Left 8561
expect Form1.xstep -35
