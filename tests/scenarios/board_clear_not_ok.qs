# Clear answered Yes, but the second box closed with something other than OK: the table stays as
# it was, since the box comes before the table is rewritten.
start
move Form2.Label7
click Form2.Label11
move Form6.Label7
answer 6
answer 7
click Form6.Label11
expect Form6.level1.Caption " 1. Ada - 1000"
move Form6.Label8
click Form6.Label10
move Form2.Label7
click Form2.Label11
expect Form6.level1.Caption " 1. Ada - 1000"
expect Form6.level10.Caption " 10. Jon - 100"
