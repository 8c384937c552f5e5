# The Exit hover pair: the green Exit turns into the larger red one under the pointer; moving
# over a picture or the red Exit keeps it red; only free background turns it green again.
start
move Form2.Label14
click Form2.Label15
expect Form10.Label7.Visible true
expect Form10.Label11.Visible false
move Form10.Label7
expect Form10.Label7.Visible false
expect Form10.Label11.Visible true
move Form10.Label11 20 20
move Form10.Image8
move Form10.Image12
move Form10.Label1
expect Form10.Label11.Visible true
expect Form10.Label7.Visible false
move Form10 5800 3800
expect Form10.Label7.Visible true
expect Form10.Label11.Visible false
