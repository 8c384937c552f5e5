# A score that earns a place opens the dialog in high-score mode: the plate moves up, the name box
# has the focus, only Continue is offered; an empty name is refused with a message, any number of
# times, and nothing closes the dialog but a confirmed name.
start
move Form2.Label6
click Form2.Label9
set Form1.score 200
set Form1.level 5
key Form1 F7
expect Form1.Tag score1
expect Form4.Label1.Caption "New High Score!"
expect Form4.Label7.Caption "Score: 250"
expect Form4.Label7.Top 840
expect Form4.Label5.Visible true
expect Form4.Text1.Visible true
expect Form4.Text1.Text ""
expect Form4.Text1.HasFocus true
expect Form4.Label6.Visible false
expect Form4.Label9.Visible false
expect Form4.Label3.Visible false
expect Form4.Label4.Visible false
expect Form4.Label2.Visible true
expect Form4.Label8.Visible false

# Continue's hover pair; the background turns it green again.
move Form4.Label2
expect Form4.Label8.Visible true
expect Form4.Label2.Visible false
move Form4 60 60
expect Form4.Label8.Visible false
expect Form4.Label2.Visible true

# An empty name, by Enter and by Continue: the message, then the dialog as it was.
answer 1
key Form4 Return
move Form4.Label2
answer 1
click Form4.Label8
expect Form4.Loaded true
expect Form4.Text1.Visible true
expect Form4.Label1.Caption "New High Score!"
expect Form1.Loaded true

close Form4
expect Form4.Loaded true

# The box takes no nineteenth character.
type Form4 "abcdefghijklmnopqrs"
expect Form4.Text1.Text abcdefghijklmnopqr
key Form4 Return
expect Form4.Loaded false
expect Form1.Loaded false
expect Form2.Loaded true
expect Form2.Visible false
expect Form2.Enabled false
expect Form6.Visible true
expect Form6.level1.Caption " 1. abcdefghijklmnopqr - 250"
