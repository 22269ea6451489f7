NAME          MIXING
ROWS
 N  COST
 G  PROTEIN
 G  FAT
COLUMNS
    OATS      COST             2.0   PROTEIN          4.0
    OATS      FAT              1.0
    CORN      COST             3.0   PROTEIN          3.0
    CORN      FAT              2.0
RHS
    RHS       PROTEIN         12.0   FAT              6.0
ENDATA
