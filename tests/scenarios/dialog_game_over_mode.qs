# A score that earns no place opens the dialog in game-over mode: heading, plate at 1200, New
# Game! and Exit Game, no name box and no keyboard way out; the hover pairs and their resets.
start
move Form2.Label6
click Form2.Label9
set Form1.score -100
set Form1.level 5
key Form1 F7
expect Form4.Visible true
expect Form4.Topmost true
expect Form4.Caption "Qorv 2000 v2.0"
expect Form4.Width 4935
expect Form4.Height 3195
expect Form1.Enabled false
expect Form4.Label1.Caption "Game Over!"
expect Form4.Label7.Caption "Score: -50"
expect Form4.Label7.Top 1200
expect Form4.Label5.Visible false
expect Form4.Text1.Visible false
expect Form4.Text1.HasFocus false
expect Form4.Label6.Visible true
expect Form4.Label3.Visible true
expect Form4.Label9.Visible false
expect Form4.Label4.Visible false
expect Form4.Label2.Visible false
expect Form4.Label8.Visible false

# No key reaches a choice.
key Form4 Return
key Form4 Escape
expect Form4.Loaded true
expect Form1.Enabled false

# Red New Game! straight onto green Exit Game, and back.
move Form4.Label6
expect Form4.Label9.Visible true
expect Form4.Label6.Visible false
move Form4.Label3
expect Form4.Label4.Visible true
expect Form4.Label3.Visible false
expect Form4.Label9.Visible false
expect Form4.Label6.Visible true
move Form4.Label6
expect Form4.Label9.Visible true
expect Form4.Label4.Visible false
expect Form4.Label3.Visible true

# The red label stays while the pointer rests on it and when it leaves the dialog straight away.
move Form4.Label9
expect Form4.Label9.Visible true
move Form1 600 600
expect Form4.Label9.Visible true
move Form4 60 60                  # the dialog's background
expect Form4.Label9.Visible false
expect Form4.Label6.Visible true
expect Form4.Label3.Visible true

# A green label has no click of its own.
move Form4.Label6
set Form4.Label9.Visible false
set Form4.Label6.Visible true
down left
up left
expect Form4.Loaded true
expect Form1.Enabled false

# The window manager's close is refused.
close Form4
expect Form4.Loaded true
expect Form4.Visible true
