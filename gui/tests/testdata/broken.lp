\ The second constraint has no right-hand side: the reader meets "End" in its place.
Maximize
 obj: 3 x + 2 y
Subject To
 c1: x + y <= 4
 c2: x + 3 y <=
End
