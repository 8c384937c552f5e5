# Another program's window takes the keyboard (Alt+Tab, a notification) while the ball is in play:
# the game pauses as a right click would, in that pass's yield, and frees the pointer; the right
# click resumes. Before the launch and while paused nothing changes.
start
move Form2.Label6
click Form2.Label9
deactivate Form1
expect Form1.Label1.Visible true
expect Form1.Label3.Visible false
click Form1.Image1 4000 3000
passes 2
calls
# the pass whose yield hears of it still confines and then releases the pointer, and is the last
deactivate Form1
passes 1
expect Form1.Timer1.Enabled false
expect Form1.Label3.Visible true
calls
# paused: the paddle stays, another loss of the keyboard changes nothing
move Form1.Image1 1000 3000
expect Form1.bouncer.Left 3227.5
deactivate Form1
expect Form1.Label3.Visible true
expect Form1.Timer1.Enabled false
rclick Form1.Image1 4000 3000
expect Form1.Timer1.Enabled true
expect Form1.Label3.Visible false
passes 1
expect Form1.Timer1.Enabled true
