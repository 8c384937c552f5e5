# Clear answered No: nothing changes, on the board or in the file.
start
move Form2.Label7
click Form2.Label11
move Form6.Label7
answer 7
click Form6.Label11
expect Form6.Label7.Visible true   # the Clear pair is green again
expect Form6.Label11.Visible false
expect Form6.level1.Caption " 1. Ada - 1000"
expect Form6.level10.Caption " 10. Jon - 100"
move Form6.Label8
click Form6.Label10
move Form2.Label7
click Form2.Label11
expect Form6.level1.Caption " 1. Ada - 1000"
expect Form6.level5.Caption " 5. Eve - 600"
expect Form6.level10.Caption " 10. Jon - 100"
