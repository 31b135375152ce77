; reader.asm: READER.COM HOW writes its report to standard output, opens its own file,
; and reads it with CX = 1111h (HOW 1) or 2222h (HOW 2): the read that ABORTLYR.COM ends
; the program in. Should the read return, it ends with status 0.
%include "testprog.inc"

main:
        mov si, tag
        call report_psp
        mov cx, [report_end]
        mov dx, report
        sub cx, dx
        mov bx, 1
        mov ah, 40h
        int 21h
        mov ax, 3D00h
        mov dx, name
        int 21h
        mov bx, ax
        mov cx, 1111h
        cmp byte [82h], '1'
        je .read
        mov cx, 2222h
.read:
        mov ah, 3Fh
        mov dx, data
        int 21h
        mov ax, 4C00h
        int 21h

tag             db "READER", 0
name            db "READER.COM", 0
data:
