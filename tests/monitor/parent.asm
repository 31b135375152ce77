; parent.asm: PARENT.COM opens A.DAT and runs CHILD.COM, which reads the handle it
; inherited; then it closes the handle.
%include "testprog.inc"

main:
        mov sp, stack_top
        mov ah, 4Ah
        mov bx, (stack_top - $$ + 100h + 15) / 16
        int 21h
        mov ax, 3D00h
        mov dx, name_a
        int 21h                         ; handle 5
        mov [handle], ax
        mov [exec_block + 4], cs
        mov ax, 4B00h
        mov dx, child
        mov bx, exec_block
        int 21h
        mov bx, [handle]
        mov ah, 3Eh
        int 21h
        mov si, tag
        call report_psp
        jmp finish

tag             db "PARENT", 0
name_a          db "A.DAT", 0
child           db "CHILD.COM", 0
handle          dw 0
exec_block      dw 0, tail, 0, 5Ch, 0, 6Ch, 0
tail            db 0, 0Dh
                times 256 db 0
stack_top:
