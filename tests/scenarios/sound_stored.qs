# The stored choice: only "0" under Sound turns sound off; the key absent, or any other value,
# leaves it on.
start
expect Form2.sound.Checked $checked
move Form2.Label6
expect Screen.Sounds $heard
