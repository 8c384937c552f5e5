# The level loader, level by level through key F7: the texture of each brick at both ends of every
# texture range, places of sample bricks, the bricks in play, the start prompt and the loading
# panel; level 6 lays nothing out. Ball speed 20.
set Form1.Visible true

# level 1: the QORV letters framed by the dark blue bricks; the set-up shows the prompt itself
expect Form1.block(0).Picture texture51
expect Form1.block(33).Picture texture51
expect Form1.block(34).Picture texture53
expect Form1.block(49).Picture texture53
expect Form1.block(0).Left 1200
expect Form1.block(0).Top 1080
expect Form1.block(27).Left 6240
expect Form1.block(27).Top 1440
expect Form1.block(28).Left 7200
expect Form1.block(28).Top 1440
expect Form1.block(47).Left 8040
expect Form1.block(47).Top 2520
expect Form1.block(49).Left 8040
expect Form1.block(49).Top 1080
expect Form1.Label1.Visible true
expect Form1.Frame1.Visible false
# a brick lost on level 1 comes back on the next level
set Form1.block(5).Visible false
set Form1.block(49).Visible false

# level 2
key Form1 F7
expect Form1.block(0).Picture texture58
expect Form1.block(5).Picture texture58
expect Form1.block(6).Picture texture60
expect Form1.block(21).Picture texture60
expect Form1.block(22).Picture texture62
expect Form1.block(23).Picture texture62
expect Form1.block(24).Picture texture61
expect Form1.block(30).Picture texture61
expect Form1.block(31).Picture texture62
expect Form1.block(47).Picture texture62
expect Form1.block(48).Picture texture60
expect Form1.block(49).Picture texture60
expect Form1.block(0).Left 4920
expect Form1.block(0).Top 600
expect Form1.block(27).Left 3360
expect Form1.block(27).Top 2400
expect Form1.block(28).Left 4080
expect Form1.block(28).Top 2400
expect Form1.block(31).Left 120
expect Form1.block(31).Top 2520
expect Form1.block(49).Left 2640
expect Form1.block(49).Top 3960
expect Form1.block(5).Visible true
expect Form1.block(49).Visible true
expect Form1.Label1.Visible true
expect Form1.Frame1.Visible false
expect Form1.Frame1.Left 0
expect Form1.Frame1.Top 0
expect Form1.brickcount 50

# level 3: brick 41 turns green after its range 30-40 and 42-48 wear the swirl
key Form1 F7
expect Form1.block(0).Picture texture62
expect Form1.block(9).Picture texture62
expect Form1.block(10).Picture texture60
expect Form1.block(19).Picture texture60
expect Form1.block(20).Picture texture61
expect Form1.block(29).Picture texture61
expect Form1.block(30).Picture texture56
expect Form1.block(40).Picture texture56
expect Form1.block(41).Picture texture61
expect Form1.block(42).Picture texture56
expect Form1.block(48).Picture texture56
expect Form1.block(49).Picture texture60
expect Form1.block(0).Left 2400
expect Form1.block(0).Top 4200
expect Form1.block(27).Left 4080
expect Form1.block(27).Top 3840
expect Form1.block(28).Left 3840
expect Form1.block(28).Top 4200
expect Form1.block(41).Left 8040
expect Form1.block(41).Top 600
expect Form1.block(49).Left 7320
expect Form1.block(49).Top 600
expect Form1.block(40).Picture texture56
expect Form1.block(42).Picture texture56
expect Form1.Label1.Visible true

# level 4: 48 bricks; 27 and 28 are placed but stay hidden, the count is 48; brick 18 ends grey
# marble between green neighbours
key Form1 F7
expect Form1.block(0).Picture texture61
expect Form1.block(17).Picture texture61
expect Form1.block(18).Picture texture55
expect Form1.block(19).Picture texture61
expect Form1.block(26).Picture texture61
expect Form1.block(27).Picture texture55
expect Form1.block(30).Picture texture55
expect Form1.block(31).Picture texture59
expect Form1.block(32).Picture texture59
expect Form1.block(33).Picture texture60
expect Form1.block(34).Picture texture60
expect Form1.block(35).Picture texture59
expect Form1.block(36).Picture texture59
expect Form1.block(37).Picture texture62
expect Form1.block(42).Picture texture62
expect Form1.block(43).Picture texture55
expect Form1.block(49).Picture texture55
expect Form1.block(0).Left 4320
expect Form1.block(0).Top 1800
expect Form1.block(27).Left 7920
expect Form1.block(27).Top 4320
expect Form1.block(28).Left 7200
expect Form1.block(28).Top 4320
expect Form1.block(29).Left 0
expect Form1.block(29).Top 4320
expect Form1.block(49).Left 2880
expect Form1.block(49).Top 4320
expect Form1.block(17).Picture texture61
expect Form1.block(19).Picture texture61
expect Form1.block(26).Picture texture61
expect Form1.block(27).Visible false
expect Form1.block(28).Visible false
expect Form1.block(26).Visible true
expect Form1.block(29).Visible true
expect Form1.brickcount 48
expect Form1.bricksleft.Caption "Bricks: 48"
expect Form1.Label1.Visible true

# level 5: all fifty again, the count 50 from the level change; the lowest brick edge is 4800
key Form1 F7
expect Form1.block(0).Picture texture56
expect Form1.block(21).Picture texture56
expect Form1.block(22).Picture texture60
expect Form1.block(37).Picture texture60
expect Form1.block(38).Picture texture61
expect Form1.block(44).Picture texture61
expect Form1.block(45).Picture texture62
expect Form1.block(46).Picture texture62
expect Form1.block(47).Picture texture56
expect Form1.block(49).Picture texture56
expect Form1.block(0).Left 7800
expect Form1.block(0).Top 2760
expect Form1.block(27).Left 4560
expect Form1.block(27).Top 1080
expect Form1.block(28).Left 4200
expect Form1.block(28).Top 1440
expect Form1.block(39).Left 2160
expect Form1.block(39).Top 4440
expect Form1.block(49).Left 2520
expect Form1.block(49).Top 1440
expect Form1.block(27).Visible true
expect Form1.block(28).Visible true
expect Form1.brickcount 50
expect Form1.bricksleft.Caption "Bricks: 50"
expect Form1.Label1.Visible true

# the templates are only read: still hidden and in place, the four unused ones included
expect Form1.block(50).Picture texture50
expect Form1.block(52).Picture texture52
expect Form1.block(54).Picture texture54
expect Form1.block(57).Picture texture57
expect Form1.block(52).Left 2280
expect Form1.block(52).Top 6480
expect Form1.block(57).Left 4440
expect Form1.block(60).Visible false
expect Form1.block(51).Visible false

# level 6 (the fifth cleared) lays nothing out: a hidden brick stays hidden, places and
# textures stay level 5's and the start prompt is not shown
set Form1.block(3).Visible false
key Form1 F7
expect Form1.level 6
expect Form1.block(3).Visible false
expect Form1.block(0).Left 7800
expect Form1.block(0).Picture texture56
expect Form1.block(27).Visible true
expect Form1.Label1.Visible false
expect Form1.Frame1.Visible false
