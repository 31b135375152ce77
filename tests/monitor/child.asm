; child.asm: CHILD.COM reads 10 bytes from handle 5, which its parent opened.
%include "testprog.inc"

main:
        mov ah, 3Fh
        mov bx, 5
        mov cx, 10
        mov dx, data
        int 21h
        mov si, tag
        call report_psp
        jmp finish

tag             db "CHILD", 0
data            times 16 db 0
