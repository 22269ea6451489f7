*  A small refinery blending model in the fixed layout of the netlib files.
*  Columns 2-3, 5-12, 15-22, 25-36, 40-47 and 50-61 hold the fields.
NAME          REFINE
ROWS
 N  COST
 L  CRUDE1
 L  CRUDE2
 G  GASOLINE
 E  BALANCE
 G  HEATOIL
 L  QUALITY
 N  PROFIT
COLUMNS
    BUY1      COST               20.   CRUDE1              1.
    BUY1      BALANCE            -1.
    BUY2      COST              25.5   CRUDE2              1.
    BUY2      BALANCE            -1.   PROFIT             -2.
    MAKEGAS   COST               1.5   GASOLINE            1.
    MAKEGAS   BALANCE             .6   QUALITY          1.2E0
    MAKEOIL   COST              1.25   HEATOIL             1.
    MAKEOIL   BALANCE             .4   QUALITY            -.8
    STOCK     COST               -3.   GASOLINE            1.
    STOCK     QUALITY            0.5
RHS
    RHS       CRUDE1            800.   CRUDE2            600.
    RHS       GASOLINE          300.   HEATOIL           200.
    RHS       QUALITY           250.
RANGES
    RNG       GASOLINE          400.   BALANCE            -5.
BOUNDS
 UP BND       BUY1              700.
 LO BND       BUY2               50.
 UP BND       BUY2              550.
 MI BND       STOCK
 UP BND       STOCK              40.
ENDATA
