# The title wall is one control array with the indexes 0 to 30, 50 and 51: three rows of eleven
# touching bricks, yellow and red like a chessboard, yellow in the top-left corner.
start
expect Form2.block(0).Picture yellowbrick
expect Form2.block(0).Left 480
expect Form2.block(0).Top 2040
expect Form2.block(1).Picture redbrick
expect Form2.block(10).Left 7680
expect Form2.block(10).Picture yellowbrick
expect Form2.block(11).Picture redbrick
expect Form2.block(11).Left 480
expect Form2.block(11).Top 2400
expect Form2.block(30).Picture yellowbrick
expect Form2.block(30).Top 2760
expect Form2.block(50).Picture redbrick
expect Form2.block(50).Left 6960
expect Form2.block(51).Picture yellowbrick
expect Form2.block(51).Left 7680
expect Form2.block(51).Top 2760
expect Form2.block(51).Width 720
expect Form2.block(51).Height 365
expect Form2.paddle.Picture menupaddle
expect Form2.paddle.Left 5160
expect Form2.paddle.Top 3480
